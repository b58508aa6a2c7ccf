        sba
#end
        iny
